#pragma once
// Reads the timed input scripts the script player plays (--script FILE).
//
// Script files are plain text, one command per line; '#' starts a comment and blank lines are
// skipped. Every command starts with the frame it acts on:
//
//     FRAME COMMAND ARGUMENTS...
//
// FRAME is the game's frame number (the first frame the game runs is 0; headless runs step
// exactly 1/60 s per frame), or "+N" for N frames after the previous command's frame. Commands
// of one frame run in file order, before the frame is stepped; input given on frame N reaches the
// game during frame N.
//
// A point P is two values X Y in frame pixels with the origin at the bottom left and y up (the
// game's own coordinates). A value ending in '%' is a share of the frame's width (X) or height
// (Y). A point may instead be one word naming something on screen, taken where it is when the
// command runs:
//     @play @daily @moregames @share @like @gameservices @settings @leaderboard @name   title screen
//     @pause @freeze                                                            playing
//     @scoreshare @retry @rate @close                                           results panel
//     @today @alltime                                    the leaderboard dialog's switch
//     @cell:C,R                                        the grid cell in column C, row R (0, 0 at the bottom left)
//
// Commands:
//     tap P [HOLD]            finger 0 goes down at P and up HOLD frames later (default 2)
//     drag FRAMES P P...      finger 0 goes down at the first point, moves along the others one
//                             step a frame, and comes up at the last point FRAMES frames later
//     down ID P | move ID P | up ID P
//                             one event of finger ID (0 to 4), for several fingers at once
//     key back|menu|enter|backspace
//                             the key is pressed and released
//     text TEXT               types the rest of the line into the focused text field; "\n" is
//                             Enter, "\\" a backslash
//     minimise | restore      the window goes to the background / comes back
//     screenshot PATH         saves this frame, as drawn, as PNG (written at the start of the
//                             next frame, so the run must last one frame longer); a relative
//                             PATH lands in the writable folder
//     solve [FRAMES]          drags along every unsolved link of the current board in turn,
//                             FRAMES frames per drag (default 12) and 4 frames between drags
//     probe LABEL             logs "script: probe label=LABEL frame=N key=value..." with the
//                             game's state as the frame begins: scene, title, inplay, mode,
//                             daily (the game plays a day's boards), score, level, solved, links
//                             (unsolved), runs (the cells of each unsolved link,
//                             "x,y/x,y;x,y/x,y/x,y"), best, plays, today (the UTC date the run
//                             sees), dailycounted (today's attempt is in), dailyscore (the last
//                             counted attempt's score), streak (days played in a row), titleshown,
//                             playingshown, paused, pausedbutton, dim (opacity), logo_y,
//                             playing, timeleft_ms, frozen, freeze (available), gameover,
//                             blinking (cells of missed links that animate), boardshown, sfx
//                             (the sound setting), effects (sound effects asked to play so far,
//                             audible or not), dialog (tag of the open dialog, 0 for none), and
//                             name (the player name, '%XX' escaped), and of the results panel:
//                             results (shown), panel (shown), counting, shownscore, shownbest,
//                             newbadge (shown) and resultbuttons (how many are shown)
//     wait MS                 the run stands still for MS milliseconds of real time (1 to
//                             10000): replies from servers outside the game arrive in real time,
//                             and a headless run that draws nothing runs far ahead of them
//     quit                    ends the run
//
// Example: play the first board and leave
//     30  tap @play
//     +240 solve
//     +60 probe after-first-board
//     +10 key back
//     +60 quit

#include <cstdint>
#include <string>
#include <vector>

enum class EScriptOp {
    Tap,
    Drag,
    Down,
    Move,
    Up,
    Key,
    Text,
    Minimise,
    Restore,
    Screenshot,
    Solve,
    Probe,
    Wait,
    Quit,
};

// One point of a command: frame pixels (or shares of the frame), or a named target.
struct SScriptPoint {
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    bool m_bXShare = false;
    bool m_bYShare = false;
    std::string m_strTarget;  // "play", "cell:2,1", ...; empty for a plain point
};

struct SScriptCommand {
    int m_nLine = 0;
    uint64_t m_nFrame = 0;
    EScriptOp m_eOp = EScriptOp::Quit;
    std::vector<SScriptPoint> m_vecPoints;
    int m_nCount = 0;         // tap hold, drag or solve frames, finger id, wait ms
    std::string m_strText;    // key name, typed text, screenshot path, probe label
};

class CScriptParser {
public:
    // Reads a whole script; on the first bad line returns false and sets strError to
    // "line N: what is wrong".
    static bool Parse(const std::string& strText, std::vector<SScriptCommand>& vecCommands,
                      std::string& strError);
};
