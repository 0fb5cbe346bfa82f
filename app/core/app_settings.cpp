#include "app_settings.h"
