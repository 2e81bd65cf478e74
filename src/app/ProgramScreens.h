#pragma once

// Everything the program plugs in before its first window: every screen of
// every subsystem in the screen registry, the card screens and the links
// between subsystems (statements from the receipt printer, warehouse
// slips). The program and the tests that walk its screens share it.
namespace ProgramScreens {
void install();
}
