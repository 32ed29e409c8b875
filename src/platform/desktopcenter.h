#pragma once

class QWidget;

// Places a window in the middle of the desktop's free area, by its outer size (frame included); a
// window larger than the desktop keeps its top-left corner on it.
class DesktopCenter
{
public:
    static void center(QWidget* window);
};
