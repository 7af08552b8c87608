#pragma once

// Layout metrics: frame pixels and the design area (640 x 960 design units) centred in them.
// Fixed once per process by ApplyLayoutMetrics; a length of d design units is d / scale on screen.
extern float SCREEN_SIZE_WIDTH;
extern float SCREEN_SIZE_HEIGHT;
extern float DESIGN_WIDTH;
extern float DESIGN_HEIGHT;
extern float GLOBAL_CONTENT_SCALE_FACTOR;
extern bool APPLY_CONTENT_SCALE_FACTOR;
extern float DESIGN_PIVOT_LEFT;
extern float DESIGN_PIVOT_RIGHT;
extern float DESIGN_PIVOT_BOTTOM;
extern float DESIGN_PIVOT_TOP;
extern float ADMOB_BANNER_HEIGHT;

// A length of d design units in frame pixels.
inline float D(float d)
{
    return d / GLOBAL_CONTENT_SCALE_FACTOR;
}

// Reads the frame size and, the first time only, derives the scale and every metric from it and
// gives the scale to the engine. Returns whether the metrics were computed by this call.
bool ApplyLayoutMetrics(float screenWidth, float screenHeight);
