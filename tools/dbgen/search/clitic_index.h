#pragma once

class DbWriter;

// Fills hadiths_clitic_fts from the hadiths already written: the same normalised
// texts as hadiths_fts, each word followed by its forms without attached particles.
void buildCliticIndex(DbWriter &db);
