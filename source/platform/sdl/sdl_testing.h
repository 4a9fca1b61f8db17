#pragma once

// Hooks of the layer for tests only.

// Accept SDL's headless "offscreen" video driver too, which window creation refuses otherwise.
void platformAcceptAnyVideoDriver(bool accept);
