#include "ornath_db.h"
