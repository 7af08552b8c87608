#pragma once

#include <functional>

namespace eng {
class Node;
}

// The width of a list's notice in design points: a short sentence on one line in every language.
constexpr float LIST_NOTICE_WIDTH = 400.0f;

// What a list shows when it has nothing to list: a short text, wrapped to fWidth pixels and
// centred, and under it, when fnTryAgain is given, a small "Try again" button that calls it. The
// node's anchor is its middle; its button sits in a menu of its own.
eng::Node* CreateListNotice(const char* pszText, float fWidth, const std::function<void()>& fnTryAgain);
