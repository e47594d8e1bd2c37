#include "views/GadgetDrawable.h"

#include "views/Gadget.h"

void GadgetDrawable::addGadget(Gadget* gadget)
{
    if (gadget)
        list.push_back(gadget);
}

void GadgetDrawable::draw()
{
    if (!isVisible())
        return;
    for (Gadget* gadget : list)
        if (gadget->visible)
            gadget->drawGadget();
}
