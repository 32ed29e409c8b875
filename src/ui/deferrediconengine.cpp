/*
 * Wraps a function that builds a QIcon and calls it only when a drawing or measuring method first
 * needs the icon. Every later call forwards to that cached icon. key and isNull answer without
 * building it. clone copies both the function and the icon if it exists, so a copy taken before
 * first use builds its own.
 */
#include "ui/deferrediconengine.h"

#include <utility>

DeferredIconEngine::DeferredIconEngine(MakeIcon makeIcon)
    : m_makeIcon(std::move(makeIcon))
{
}

const QIcon& DeferredIconEngine::icon()
{
    if (!m_icon)
        m_icon = m_makeIcon();
    return *m_icon;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The icon is centred in rect.
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return icon().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const
{
    auto* copy = new DeferredIconEngine(m_makeIcon);
    copy->m_icon = m_icon;
    return copy;
}
