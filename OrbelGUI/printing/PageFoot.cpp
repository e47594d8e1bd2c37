#include "OrbelGUI/printing/PageFoot.h"

#include "OrbelGUI/printing/capture/CaptureView.h"
#include "views/CoordGrid.h"

#include <QPainter>

#include <algorithm>
#include <vector>

PageFoot layOutPageFoot(QPainter& painter, CaptureView& view, const QRect& picture, QPoint copyrightAt,
    int copyrightWidth, int pageNumber, CopyrightKind kind)
{
    PageFoot foot;
    std::vector<BBox2D> clear;
    double noticeBottom = 0;
    if (copyrightWidth > 0) {
        const QRect line
            = copyrightLineBox(&painter, copyrightAt.x(), copyrightAt.y(), copyrightWidth, pageNumber, kind);
        if (!line.isEmpty()) {
            // Device rows run down from the top, the picture's up from its bottom.
            const double bottomEdge = picture.y() + picture.height();
            // QRect's right and bottom are the last pixels inside, hence the + 1. With the picture
            // at y 100, 1000 high, rows 1050 to 1069 become heights 30 to 50.
            foot.copyrightLine = BBox2D(P2D(line.left() - picture.x(), bottomEdge - (line.bottom() + 1)),
                P2D(line.right() + 1 - picture.x(), bottomEdge - line.top()));
            foot.hasCopyrightLine = true;
            clear.push_back(foot.copyrightLine);
            // The gap is 5 pixels for a height of 1000, and never below 2.
            noticeBottom = foot.copyrightLine.max.y + std::max(2, picture.height() / 200);
        }
    }
    foot.hasNotice = view.placeNoticeOnPicture(picture.height(), noticeBottom, foot.notice);
    if (foot.hasNotice)
        clear.push_back(foot.notice);
    if (CoordGrid* grid = CoordGrid::instance())
        grid->setKeptClear(picture.width(), picture.height(), std::move(clear));
    return foot;
}

void clearPageFoot(CaptureView& view)
{
    view.placeNoticeInView();
    if (CoordGrid* grid = CoordGrid::instance())
        grid->setKeptClear(-1, -1, {});
}
