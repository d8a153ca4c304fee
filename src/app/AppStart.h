#pragma once

// The composition root: the one place that knows every controller. It builds them in start-up
// order and connects what each one listens to; no controller connects itself to another.
class QQmlEngine;

namespace AppStart {
// Hands the lower folders what they reach only through interfaces (core's language texts).
// Runs before any controller is built; running it again changes nothing.
void provideServices();
// Builds every controller and connects them, once for each set of instances.
void startControllers();
// Import path and image providers every engine of the application needs.
void prepareEngine(QQmlEngine& engine);
} // namespace AppStart
