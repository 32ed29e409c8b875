#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <optional>

// An icon that is made only when it is first drawn or measured. Qt's own controls ask the style for
// icons they may never show (the menu bar its overflow arrow); making such an icon reads a picture
// file, and Qt guesses the file's format by loading every image format plugin it has.
class DeferredIconEngine : public QIconEngine
{
public:
    using MakeIcon = std::function<QIcon()>;

    explicit DeferredIconEngine(MakeIcon makeIcon);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    // Not null before it is made: the style promises an icon, and asking must not make it.
    bool isNull() override { return false; }
    QString key() const override;
    QIconEngine* clone() const override;

private:
    const QIcon& icon();

    MakeIcon m_makeIcon;
    std::optional<QIcon> m_icon;
};
