#include <gtest/gtest.h>

#include <QMdiArea>

#include "frame/frmMDIForm1.h"

TEST(frmMDIForm1, IsAMultipleDocumentFrameWithTheProgramsCaption) {
    frmMDIForm1 frame;
    frame.show();
    EXPECT_EQ(frame.windowTitle().toStdString(), "The Ovrane of all MP3 Organizers");
    ASSERT_NE(frame.ChildArea(), nullptr);
    EXPECT_EQ(frame.centralWidget(), frame.ChildArea());
    EXPECT_TRUE(frame.ChildArea()->subWindowList().isEmpty());
}
