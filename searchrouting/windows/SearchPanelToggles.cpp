/*
 * Nests two layouts in the panel: an outer one without margins for the frame, and the frame's own
 * with the title row on top. The close button goes back through the reference parameter without a
 * connection, so the caller has to attach its action.
 */
#include "searchrouting/windows/SearchPanelToggles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QVBoxLayout* buildSearchPanelFrame(QWidget* panel, const QString& title, QToolButton*& closeButton)
{
    panel->setAutoFillBackground(true);
    // The panel must not have a layout yet, since Qt does not install a second one.
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* head = new QHBoxLayout();
    auto* label = new QLabel(title, frame);
    label->setObjectName(QStringLiteral("label"));
    // Without this the label would not paint the Window colour set below.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0, 85, 255));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // The stretch gives the label the spare width and keeps the button at the edge.
    head->addWidget(label, 1);
    closeButton = new QToolButton(frame);
    closeButton->setObjectName(QStringLiteral("tbClose"));
    closeButton->setText(QStringLiteral("X"));
    closeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont small = closeButton->font();
    small.setPointSize(6);
    closeButton->setFont(small);
    head->addWidget(closeButton);
    layout->addLayout(head);
    return layout;
}
