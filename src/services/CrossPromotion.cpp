#include "services/CrossPromotion.h"

void CCrossPromotion::InternalCrossPromoGet() {}
void CCrossPromotion::MoreGamesGet() {}
void CCrossPromotion::InternalCrossPromoPoke() {}
void CCrossPromotion::InternalCrossPromoDisplay(const char*, const char*) {}
