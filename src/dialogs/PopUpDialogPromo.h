#pragma once

#include <string>

#include "app/GameLayer.h"

namespace eng {
class Node;
}

// The full-screen advertisement for one of the maker's other games: its downloaded promo image as
// one big button that opens the store page, and a close button near the image's top-right corner.
class CPopUpDialogPromo : public CGameLayer {
public:
    // Null when the game's cached image cannot be shown.
    static CPopUpDialogPromo* create(const char* pszPackageId);
    // The pop-up over the current screen, when there is one and the image can be shown.
    static void Show(const std::string& strPackageId);

    void MCB_Open(eng::Node* pSender);
    void MCB_Close(eng::Node* pSender);
    void OnKeyBack() override;

    const std::string& GetPackageId() const { return m_strPackageId; }

private:
    CPopUpDialogPromo() = default;
    bool initWithPackageId(const char* pszPackageId);

    std::string m_strPackageId;
};
