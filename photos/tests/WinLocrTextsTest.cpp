// The photo portal dialog as it is seen: every label, button and radio button text whole, none
// covered by its neighbour.
#include "photos/WinLocr.h"

#include "testsupport/WholeTexts.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace win_locr_texts_test {

TEST(WinLocrTextsTest, EveryTextStandsWhole)
{
    WinLocr dialog;
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(wholetexts::cutTexts(&dialog).join("\n").toStdString(), "");
    // "Status:" ends before the first choice begins.
    const QFontMetrics metrics(dialog.label_3->font());
    EXPECT_LT(dialog.label_3->x() + metrics.horizontalAdvance(dialog.label_3->text()),
        dialog.layoutWidget->x() + dialog.radioButtonLocrPublic->x());
}

} // namespace win_locr_texts_test
