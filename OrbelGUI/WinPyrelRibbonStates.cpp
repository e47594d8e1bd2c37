// The checked states of the ribbon's buttons: set from the modes of the windows they command,
// without running a command (only a click or a button's key emits clicked()).
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtButton.h"

namespace {

// Writes only on a difference, so the echo of a change that began at the button itself ends here.
void follow(KtButton* button, bool on)
{
    if (button->isChecked() != on)
        button->setChecked(on);
}

} // namespace

// One bit for each mode button, and every button is written: 4 checks panning alone, 20 (4 + 16)
// checks panning and area measuring, 0 clears all five. Nothing here enforces a single mode; that
// is up to the caller.
void WinPyrel::setModeButtons(unsigned bits)
{
    tb_orient_move2d_zoomin->setChecked(bits & 1u);
    tb_orient_move2d_zoomout->setChecked(bits & 2u);
    tb_orient_move2d_pan->setChecked(bits & 4u);
    tb_orient_measure_length->setChecked(bits & 8u);
    tb_orient_measure_area->setChecked(bits & 16u);
}

void WinPyrel::setCreateButtons(unsigned bits)
{
    tb_create_object_textpoi->setChecked(bits & 1u);
    tb_create_object_picpoi->setChecked(bits & 2u);
    tb_create_object_marker->setChecked(bits & 4u);
    tb_create_object_annotation->setChecked(bits & 8u);
}

// Kinds 1 to 4 leave just their own button checked: 3 gives 1 << 2 = 4, the marker's bit. Any
// other value clears all four. The range test also keeps kind 0 from shifting by -1, which is
// undefined in C++.
void WinPyrel::deselectAllCreate(int kind)
{
    setCreateButtons(kind >= 1 && kind <= 4 ? 1u << (kind - 1) : 0u);
}

void WinPyrel::slot_textpoi_changed(bool on)
{
    follow(tb_create_object_textpoi, on);
}

void WinPyrel::slot_picpoi_changed(bool on)
{
    follow(tb_create_object_picpoi, on);
}

void WinPyrel::slot_markerpoi_changed(bool on)
{
    follow(tb_create_object_marker, on);
}

void WinPyrel::slot_annotation_changed(bool on)
{
    follow(tb_create_object_annotation, on);
}

void WinPyrel::slot_lpistart(bool on)
{
    follow(tb_line_points_start, on);
}

void WinPyrel::slot_lpibefore(bool on)
{
    follow(tb_line_points_before, on);
}

void WinPyrel::slot_lpiafter(bool on)
{
    follow(tb_line_points_after, on);
}

void WinPyrel::slot_lpiend(bool on)
{
    follow(tb_line_points_end, on);
}

void WinPyrel::slot_Assistent_closed()
{
    tb_help_software_assist->setChecked(false);
}

void WinPyrel::slotPathFlightClosed()
{
    tb_look_tour_flight->setChecked(false);
}

void WinPyrel::slotDiashowClosed()
{
    tb_look_tour_dia->setChecked(false);
}

void WinPyrel::slot_PathEdit_closed()
{
    tb_line_analyse_edit->setChecked(false);
}

// Unchecks both buttons, since slot_look_tour_profile checks them as a pair.
void WinPyrel::slot_Profile_closed()
{
    tb_line_analyse_profile->setChecked(false);
    tb_look_tour_profile->setChecked(false);
}
