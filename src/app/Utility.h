#pragma once
// Small helpers shared by the game: rounding and random numbers, wall-clock time, fitting a node
// into a box, the platform, device and language names the online score table records, the
// freshness test for downloaded files, number and time formatting, and a few list and debugging
// aids. Their one state is the clock SetDateTimeClock pins. Main thread only.

#include <string>

#include "engine/base/Value.h"

namespace eng
{
class Node;
}

// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
int MyRound(float fValue);

// Scales pcNode uniformly so that its content fits into fWidth x fHeight and returns the scale.
// A node without area is left as it is and 1 is returned.
float RescaleNode(eng::Node* pcNode, float fWidth, float fHeight);

// The engine's platform id as a name ("Android", "Linux", ...; "????" for an unknown id).
const char* GetTargetPlatformString();

// The device model the host reports.
std::string GetDeviceModelString();

// The device language as the name the score table records ("English", "Portuguese", ...).
const char* GetCurrentLanguageString();

// A uniform random number with fMin <= result < fMax, drawn from lrand48.
float RandomValueBetween(float fMin, float fMax);

// Seconds since the epoch, from the time-of-day clock.
int GetCurrentTickTime();

// Writes nValue (>= 0) with a comma every three digits ("1,234") into szBuffer, which holds at
// least 16 characters, and returns szBuffer.
char* ScoreFormat(int nValue, char* szBuffer);

// "HH:MM:SS" of a number of seconds.
std::string TimeToString(int nSeconds);

// "HH:MM" of a number of seconds.
std::string TimeToStringHHMM(int nSeconds);

// "M:SS" of a number of seconds (minutes within the hour).
std::string TimeToStringMMSS(int nSeconds);

// "3 days ago" and the like, in the largest unit that is not zero.
std::string TimeToAgo(int nSeconds);

// "45m", "2h" or "3d" of a number of minutes.
std::string GetTimeString(int nMinutes);

// The text before the first space of strFullName (all of it when it has no space).
void GetFirstName(const std::string& strFullName, std::string& strFirstName);

// An engine value list of the given integers, in argument order.
eng::ValueList CreateValueVector(int n1);
eng::ValueList CreateValueVector(int n1, int n2);
eng::ValueList CreateValueVector(int n1, int n2, int n3);
eng::ValueList CreateValueVector(int n1, int n2, int n3, int n4);
eng::ValueList CreateValueVector(int n1, int n2, int n3, int n4, int n5);

// Debugging aid: saves every frame of the frame cache, after loading the sheet strPlistFile, as a
// PNG with alpha named after the frame in the writable directory, logging each frame name.
void DecomposePackedTexture(const std::string& strPlistFile);
