#pragma once

// Brings the controllers up in start-up order and connects them.
class QQmlEngine;

namespace AppStart {
void startControllers();
// Import path and image providers every engine of the application needs.
void prepareEngine(QQmlEngine& engine);
} // namespace AppStart
