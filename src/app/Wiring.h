#pragma once

// Fills the services registry with the program's own implementations. The
// program and the tests that run the real printing path call this one function.
namespace Wiring {
void install();
}
