#include "views/Gadget.h"

Gadget::Gadget(QObject* parent) : QObject(parent) {}

Gadget::~Gadget() = default;
