// Game controllers, through SDL's game-controller API, seen as the keys
// they stand for: the D-pad and the left stick as the arrow keys, the south
// button (A) as Z, the east button (B) as X, Start as Return. Controllers
// come and go while the game runs; nothing on them quits (Escape stays a key).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kit::sdl {

class Controllers {
 public:
  Controllers() = default;
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;
  ~Controllers() { Close(); }

  // Starts SDL's game controllers; those already plugged in arrive as
  // events. False, with SDL's error set, when they cannot be used.
  bool Open();
  void Close();

  // Handles a controller's event. Returns the key code of a key that went
  // down with it (a button, or the stick pushed past its dead zone), else 0.
  int Handle(const SDL_Event& event);

  // Adds to `down` the keys that the controllers hold now.
  void AddHeld(uint8_t down[256]) const;

  // While the game stands still its controllers are not listened to: with
  // a joystick plugged in, SDL would otherwise wake a thousand times a second.
  void Pause();
  void Resume();

 private:
  bool open_ = false;
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace kit::sdl
