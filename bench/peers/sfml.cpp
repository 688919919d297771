// quintarel-peer-sfml: the title-like screen in SFML as its tutorials write a
// loop: a sprite and a rectangle drawn each frame, paced by
// setFramerateLimit(60).
//
//   quintarel-peer-sfml [SECONDS]
#include <SFML/Graphics.hpp>

#include "peers/screen.h"

// Converts the shared picture into a texture once, then on each pass handles the waiting events,
// draws the sprite with the highlight over it and displays the result. The time limit is tested
// once per frame.
int main(int argc, char** argv) {
  const double seconds = peer::Seconds(argc, argv);
  sf::RenderWindow window(sf::VideoMode(peer::kWidth, peer::kHeight), peer::kCaption,
                          sf::Style::Titlebar | sf::Style::Close);
  // The wait happens inside display(), which sleeps for what is left of the frame's time.
  window.setFramerateLimit(60);
  // SFML takes RGBA bytes.
  const auto picture = peer::Picture();
  std::vector<sf::Uint8> rgba(picture.size() * 4);
  for (size_t i = 0; i < picture.size(); ++i) {
    // Each cast keeps the low 8 bits, so 0xFF203040 becomes the bytes 20, 30, 40, FF in
    // hexadecimal.
    rgba[i * 4 + 0] = static_cast<sf::Uint8>(picture[i] >> 16);
    rgba[i * 4 + 1] = static_cast<sf::Uint8>(picture[i] >> 8);
    rgba[i * 4 + 2] = static_cast<sf::Uint8>(picture[i]);
    rgba[i * 4 + 3] = 255;
  }
  sf::Image image;
  image.create(peer::kWidth, peer::kHeight, rgba.data());
  sf::Texture texture;
  texture.loadFromImage(image);
  // The sprite only refers to the texture, which must stay alive and in place while it is drawn.
  sf::Sprite sprite(texture);
  sf::RectangleShape highlight(sf::Vector2f(peer::kRowWidth, peer::kRowHeight));
  highlight.setFillColor(sf::Color::White);
  int row = 0;
  sf::Clock clock;
  while (window.isOpen() && clock.getElapsedTime().asSeconds() < seconds) {
    sf::Event event;
    while (window.pollEvent(event)) {
      if (event.type == sf::Event::Closed) window.close();
      if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Down) row = (row + 1) % peer::kRows;
      if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape) window.close();
    }
    if (!window.isOpen()) break;
    window.clear();
    window.draw(sprite);
    highlight.setPosition(peer::kRowLeft, peer::RowTop(row));
    window.draw(highlight);
    window.display();
  }
  return 0;
}
