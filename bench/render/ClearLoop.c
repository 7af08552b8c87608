// The idle anchor: an SDL + GL ES 2 window that clears and presents every frame and does nothing
// else, paced as the game paces its frames (swap interval 1, or a sleep to 1/60 s without it).
//   clear_loop WIDTHxHEIGHT FRAMES
#include <GLES2/gl2.h>
#include <SDL.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    int width = 640, height = 960, frames = 600;
    if (argc > 1)
        sscanf(argv[1], "%dx%d", &width, &height);
    if (argc > 2)
        sscanf(argv[2], "%d", &frames);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "clear_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("clear_loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : NULL;
    if (!gl) {
        fprintf(stderr, "clear_loop: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_GL_SetSwapInterval(1) != 0)
        SDL_GL_SetSwapInterval(0);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (int frame = 0; frame < frames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                frame = frames;
        glViewport(0, 0, width, height);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (SDL_GL_GetSwapInterval() == 0) {
            const double spent = (double)(SDL_GetPerformanceCounter() - start) / (double)frequency;
            if (spent < 1.0 / 60)
                SDL_Delay((Uint32)((1.0 / 60 - spent) * 1000));
        }
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
