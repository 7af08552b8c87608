#pragma once

namespace eng {
class Node;
}

// The waiting look of lists and icons: "icon_background.png" at half opacity with "icon_spinner.png"
// on it, stepping 45 degrees every 0.1 s. Its anchor is the middle.
eng::Node* CreateSpinner();
