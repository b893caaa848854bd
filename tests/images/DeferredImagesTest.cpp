// Images made when first drawn: what they draw, and that they make no more than they must.

#include "DeferredImages.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

bool SameImage(const QPixmap& a, const QPixmap& b) {
    return a.size() == b.size() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                                       b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A style picture up to half again smaller than the size shown is the whole icon, shown as it
// is; a larger size asks the style for every size it has, so no button shows a small picture
// in a large space.
TEST(StandardImage, UsesTheStylesOnePictureUpToItsSizeAndAllSizesBeyond) {
    QStyle* style = QApplication::style();
    for (QStyle::StandardPixmap image :
         {QStyle::SP_MediaPlay, QStyle::SP_TitleBarMaxButton, QStyle::SP_FileDialogListView}) {
        const QPixmap picture = style->standardPixmap(image);
        ASSERT_FALSE(picture.isNull()) << image;
        const int small = std::min(picture.width(), picture.height());
        EXPECT_TRUE(SameImage(StandardImage(image).pixmap(small), QIcon(picture).pixmap(small)))
            << image;
        const int near = small * 3 / 2;
        EXPECT_TRUE(SameImage(StandardImage(image).pixmap(near), QIcon(picture).pixmap(near)))
            << image;
        const QSize large(small * 2, small * 2);
        EXPECT_TRUE(
            SameImage(StandardImage(image).pixmap(large), style->standardIcon(image).pixmap(large)))
            << image;
    }
    // The picture is 10 pixels square; the icon has a 24-pixel image to show.
    EXPECT_EQ(StandardImage(QStyle::SP_TitleBarMaxButton).pixmap(24).size(), QSize(24, 24));
}

TEST(DrawnIcon, DrawsEachSizeOnceWhenItIsFirstShown) {
    std::vector<int> drawn;
    const QIcon icon = DrawnIcon([&drawn](int extent) {
        drawn.push_back(extent);
        QPixmap pixmap(extent, extent);
        pixmap.fill(Qt::blue);
        return pixmap;
    });
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(icon.pixmap(24).size(), QSize(24, 24));
    EXPECT_EQ(icon.pixmap(24).size(), QSize(24, 24));
    EXPECT_EQ(icon.pixmap(QSize(32, 16)).size(), QSize(16, 16));
    EXPECT_EQ(drawn, (std::vector<int>{24, 16}));
    // A disabled button's image is made from the drawn one, as the style makes it.
    EXPECT_FALSE(icon.pixmap(QSize(24, 24), QIcon::Disabled).isNull());
    EXPECT_EQ(drawn.size(), 2u);
}

} // namespace
