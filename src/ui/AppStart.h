#pragma once

// Brings the controllers up in start-up order and connects them.
namespace AppStart {
void startControllers();
}
