// The benchmark cases, registered by main in the order they run.
#pragma once

#include <string>
#include <vector>

namespace bench {

void RegisterFrames();               // DrawFrame per screen, and its floor
void RegisterPeer();                 // the busy field through SDL's software renderer
void RegisterStep();                 // PlayStep on the busy field, and its floor
void RegisterStartup();              // DxLib_Init to the first flip, and its floor
// One flip in a real window per way of showing it: the names of the
// renderers' cases, each compared with "present/window-surface".
std::vector<std::string> RegisterPresents();

}  // namespace bench
