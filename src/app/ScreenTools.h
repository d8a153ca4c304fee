#pragma once

#include <QString>

// Offscreen checks of the QML screens.
namespace ScreenTools {
// Loads every QML file of the application; 0 when all load without a warning.
int selfTest();
// Renders each screen with demonstration data into PNG files in `folder`.
int screenshotTour(const QString& folder);
} // namespace ScreenTools
