#include "catalog_repository.h"
