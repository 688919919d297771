// What the browser's side of the system adds (system_web.cpp): the page the
// game runs in. The page's script (tools/web/page/) gives Module.page, which
// hears of every pass, of the end and of a failure to start.
#pragma once

namespace kit::system::page {

// Ends a pass: tells the page the pass, then gives the browser its thread
// back until the next animation frame that comes no earlier than half a
// frame before the deadline the pacer last slept to (at least one frame).
// A hidden tab has no animation frames: the game stands still, and goes on
// when it is shown. Returns on the game's own stack (ASYNCIFY).
void AwaitNextPass();

// The game has ended: the page keeps its last frame and says so.
void SayEnded();

}  // namespace kit::system::page
