// quintarel-peer-allegro: the title-like screen in Allegro 5 as its examples
// write a loop: a 60 Hz timer's events, and on each one (once the queue is
// empty) a bitmap and a filled rectangle drawn and the display flipped.
//
//   quintarel-peer-allegro [SECONDS]
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstring>

#include "peers/screen.h"

// Uploads the shared picture into a bitmap once, then runs a loop driven by one event queue that
// the display, the timer and the keyboard all feed. Each pass takes a single event, which may move
// the highlight, close the loop or ask for a redraw; drawing happens only when a redraw is due and
// no event is left waiting.
int main(int argc, char** argv) {
  const double seconds = peer::Seconds(argc, argv);
  if (!al_init() || !al_install_keyboard() || !al_init_primitives_addon()) {
    std::fprintf(stderr, "peer: Allegro cannot start\n");
    return 1;
  }
  ALLEGRO_DISPLAY* display = al_create_display(peer::kWidth, peer::kHeight);
  if (!display) {
    std::fprintf(stderr, "peer: no display\n");
    return 1;
  }
  al_set_window_title(display, peer::kCaption);
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(peer::kWidth, peer::kHeight);
  const auto picture = peer::Picture();
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ARGB_8888, ALLEGRO_LOCK_WRITEONLY);
  // Copied row by row because the locked region has its own pitch, which can differ from the
  // picture's 3200 bytes a row.
  for (int y = 0; y < peer::kHeight; ++y)
    std::memcpy(static_cast<char*>(region->data) + y * region->pitch, picture.data() + y * peer::kWidth,
                peer::kWidth * 4);
  al_unlock_bitmap(bitmap);

  ALLEGRO_TIMER* timer = al_create_timer(1.0 / 60);
  ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
  al_register_event_source(queue, al_get_display_event_source(display));
  al_register_event_source(queue, al_get_timer_event_source(timer));
  al_register_event_source(queue, al_get_keyboard_event_source());
  al_start_timer(timer);
  int row = 0;
  bool redraw = true;
  // The end is tested once per event; the timer's ticks keep waking the wait below, so the loop
  // ends on time even without input.
  const double end = al_get_time() + seconds;
  for (bool open = true; open && al_get_time() < end;) {
    ALLEGRO_EVENT event;
    al_wait_for_event(queue, &event);
    if (event.type == ALLEGRO_EVENT_TIMER) redraw = true;
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) open = false;
    if (event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == ALLEGRO_KEY_DOWN) row = (row + 1) % peer::kRows;
    if (event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) open = false;
    // Ticks that pile up during a slow frame merge into one redraw: three waiting timer events set
    // the flag three times but draw once.
    if (redraw && al_is_event_queue_empty(queue)) {
      redraw = false;
      al_clear_to_color(al_map_rgb(0, 0, 0));
      al_draw_bitmap(bitmap, 0, 0, 0);
      // Row 2 starts at 380 + 2 * 70 = 520 and its highlight ends at 570.
      const float top = static_cast<float>(peer::RowTop(row));
      al_draw_filled_rectangle(peer::kRowLeft, top, peer::kRowLeft + peer::kRowWidth, top + peer::kRowHeight,
                               al_map_rgb(255, 255, 255));
      al_flip_display();
    }
  }
  al_destroy_event_queue(queue);
  al_destroy_timer(timer);
  al_destroy_bitmap(bitmap);
  al_destroy_display(display);
  return 0;
}
