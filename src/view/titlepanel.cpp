/*
 * Builds the special catalog's title panel as a label filled with the background colour, with five
 * plain-text child labels on top. Every place and size is a scale-1 value times F, set through
 * BottomLeft from the bottom-left corner. The heading and subheading lose trailing blanks, and the
 * two text blocks wrap.
 */
#include "view/titlepanel.h"
#include "platform/gametext.h"

#include "platform/bottomleft.h"
#include "platform/compoundfont.h"
#include "platform/palette.h"

#include <QFontDatabase>

namespace {

QFont arial(double points)
{
    return CompoundFont::toFont(CompoundFont::name(points, QStringLiteral("ARIAL")));
}

// Without a background only the text colour changes, so the child labels keep the Window colour
// they already have.
void setColours(QWidget* widget, std::optional<int> background, int text)
{
    QPalette palette = widget->palette();
    if (background)
        palette.setColor(QPalette::Window, Palette::color(*background));
    palette.setColor(QPalette::WindowText, Palette::color(text));
    widget->setPalette(palette);
}

} // namespace

TitlePanel::TitlePanel(QWidget* playField, double F, const Look& look)
    : QLabel(playField)
{
    setObjectName(QStringLiteral("titlePanel"));
    setAutoFillBackground(true);
    // The panel's own text colour is set to the background colour; its texts are shown by the
    // child labels.
    setColours(this, look.backgroundColour, look.backgroundColour);
    BottomLeft::place(this, QPointF(5 * F, 170 * F), QSizeF(770 * F, 345 * F));

    addText("titleName1", GameText::withoutTrailingBlanks(look.heading), {45 * F, 150 * F}, {670 * F, 65 * F},
            arial(50 * F), 0, false);
    addText("titleName2", GameText::withoutTrailingBlanks(look.subheading), {45 * F, 120 * F}, {670 * F, 25 * F},
            QFontDatabase::systemFont(QFontDatabase::FixedFont), 15, false);
    addText("titleOben", look.textAbove, {4 * F, 220 * F}, {775 * F, 120 * F}, arial(24 * F), look.textAboveColour,
            true);
    addText("titleUnten", look.textBelow, {4 * F, 20 * F}, {760 * F, 80 * F}, arial(24 * F), look.textBelowColour,
            true);
    addText("titleCopy", GameText::withoutTrailingBlanks(look.bottomLine), {4 * F, 1 * F}, {760 * F, 25 * F},
            arial(12 * F), 15, false);
    show();
}

QLabel* TitlePanel::addText(const char* objectName, const QString& text, QPointF position, QSizeF size,
                            const QFont& font, int colour, bool wrap)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(wrap);
    setColours(label, {}, colour);
    // A line box lower than its font grows around its centre, so descenders (g, y) of the big
    // heading are not cut off; the text stays where it would be.
    const double lineHeight = label->fontMetrics().height();
    // Only non-wrapping lines grow. Example: a line height of 75 in a 65-high box lowers y by 5
    // and sets the height to 75, so the box reaches 5 further below and above.
    if (!wrap && lineHeight > size.height()) {
        position.ry() -= (lineHeight - size.height()) / 2;
        size.setHeight(lineHeight);
    }
    BottomLeft::place(label, position, size);
    return label;
}
