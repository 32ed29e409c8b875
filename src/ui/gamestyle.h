#pragma once

#include <QProxyStyle>

// The desktop's own style, with the icons Qt's controls ask for while they are built made only when
// one is shown. The menu bar asks for its overflow arrow as it is created; making that icon loads
// Qt's image format plugins and Qt Svg, which would delay the first question for an arrow that the
// game's menu bar, which always fits, never shows.
class GameStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
