/*
 * Measures, at scale 1, how many pixels a line of text takes in the question or answer font, and
 * how much room the matching play-field button leaves once the inner margin is taken off both
 * sides.
 */
#include "buttonfit.h"

#include "ui/bdbuttonfunctions.h"
#include "view/playfield.h"

#include <cmath>

namespace {

constexpr double scale = 1.0;

} // namespace

int ButtonFit::room(Button button)
{
    const double buttonWidth = button == Button::Question ? PlayField::questionFieldSize.width()
                                                          : PlayField::answerButtonSize.width();
    return int(std::floor(buttonWidth * scale - 2 * innerMargin));
}

int ButtonFit::width(const QString& line, Button button)
{
    const QString font = button == Button::Question ? PlayField::questionFontAt(scale) : PlayField::answerFontAt(scale);
    return int(std::ceil(textSize(line, nullptr, font).width()));
}
