#include "base/LayoutMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Stage.h"
#include "engine/core/Display.h"

float SCREEN_SIZE_WIDTH = 0.0f;
float SCREEN_SIZE_HEIGHT = 0.0f;
float DESIGN_WIDTH = 640.0f;
float DESIGN_HEIGHT = 960.0f;
float GLOBAL_CONTENT_SCALE_FACTOR = 1.0f;
bool APPLY_CONTENT_SCALE_FACTOR = false;
float DESIGN_PIVOT_LEFT = 0.0f;
float DESIGN_PIVOT_RIGHT = 640.0f;
float DESIGN_PIVOT_BOTTOM = 0.0f;
float DESIGN_PIVOT_TOP = 960.0f;
float ADMOB_BANNER_HEIGHT = 100.0f;

bool ApplyLayoutMetrics(float screenWidth, float screenHeight)
{
    SCREEN_SIZE_WIDTH = screenWidth;
    SCREEN_SIZE_HEIGHT = screenHeight;
    if (APPLY_CONTENT_SCALE_FACTOR) return false;
    APPLY_CONTENT_SCALE_FACTOR = true;

    const float fScale = std::max(640.0f / SCREEN_SIZE_WIDTH, 960.0f / SCREEN_SIZE_HEIGHT);
    eng::context().display().setContentScaleFactor(fScale);
    GLOBAL_CONTENT_SCALE_FACTOR = fScale;

    DESIGN_WIDTH = 640.0f / fScale;
    DESIGN_HEIGHT = 960.0f / fScale;
    DESIGN_PIVOT_LEFT = std::fabs(DESIGN_WIDTH - SCREEN_SIZE_WIDTH) * 0.5f;
    DESIGN_PIVOT_RIGHT = SCREEN_SIZE_WIDTH - DESIGN_PIVOT_LEFT;
    DESIGN_PIVOT_BOTTOM = std::fabs(DESIGN_HEIGHT - SCREEN_SIZE_HEIGHT) * 0.5f;
    DESIGN_PIVOT_TOP = SCREEN_SIZE_HEIGHT - DESIGN_PIVOT_BOTTOM;
    ADMOB_BANNER_HEIGHT = 100.0f / fScale;
    return true;
}
