#include "preference_store.h"

PreferenceStore::~PreferenceStore() = default;
