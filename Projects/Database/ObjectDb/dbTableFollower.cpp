#include "Projects/Database/ObjectDb/dbTableFollower.h"

dbTableFollower::~dbTableFollower() = default;
