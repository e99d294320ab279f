#include "tutorial/Tut_KobbinPlane.h"

KP_REGISTER(Tut_KobbinPlane) { t.Base<KobbinPlane>(); }
