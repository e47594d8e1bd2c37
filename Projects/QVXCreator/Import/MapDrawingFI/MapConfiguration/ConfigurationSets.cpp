/*
 * Holds the built-in configuration tables and hands each one out as a named set through its own
 * function. A table row is a key followed by its values for layers 0 to 9; the set adds the name
 * and the number of layers that may be read, and takes the row count from the array size. Each set
 * is created on the first call of its function and lives until the program ends, so callers may
 * keep the reference. The sets only point to the tables, which are constant and shared. Rows are
 * addressed by position, not by key, so a reader must go through GetKey to learn which key a row
 * belongs to.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSets.h"

namespace MapConfigurationSets {

namespace {

typedef ConfigurationSetContainer::Entry Entry;

// Covers keys 0 to 18 except 11. Many rows change with the layer: key 6 is 1 only on layer 3, key
// 7 on layers 4 to 6 and key 0 on layers 7 to 9. The value -1 is distinct from 0 and appears in
// the rows of keys 13 to 16, so the values cannot be treated as plain on/off flags.
const Entry kMapConfigContentLinesDefault[] = {
    { 0, { 0, 0, 0, 0, 0, 0, 0, 1, 1, 1 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 } },
    { 2, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 0 } },
    { 3, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 5, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 6, { 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 } },
    { 7, { 0, 0, 0, 0, 1, 1, 1, 0, 0, 0 } },
    { 8, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 0 } },
    { 9, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 0 } },
    { 10, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 12, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 13, { 1, 1, 1, 1, 1, 1, 2, 3, 3, -1 } },
    { 14, { 0, 0, 0, 1, -1, -1, -1, -1, -1, -1 } },
    { 15, { 1, 1, 1, 1, -1, -1, -1, -1, -1, -1 } },
    { 16, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
    { 17, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 18, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
};
// Position and key happen to agree in this table. Layer 6 is where the rows differ: GetValue(1, 6)
// gives 1, while GetValue(0, 6) and GetValue(2, 6) give 0.
const Entry kMapConfigClusterLinesDefault[] = {
    { 0, { 1, 1, 1, 1, 1, 1, 0, 0, 0, 0 } },
    { 1, { 1, 1, 1, 1, 1, 1, 1, 0, 0, 0 } },
    { 2, { 1, 1, 1, 1, 1, 1, 0, 0, 0, 0 } },
};
// The rows are not sorted by key: 2 to 5 come after 20, so position 2 holds key 6. Key 26 has no
// row. Keys 0 and 1 are 1 on each layer; others begin at layer 4, 5, 6 or 8, and keys 25, 27 and
// 28 are 0 throughout.
const Entry kMapConfigContentAreasDefault[] = {
    { 0, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    { 1, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    { 6, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 7, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 8, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
    { 9, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 10, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 } },
    { 11, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 12, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 13, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 14, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 15, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 16, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 17, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 18, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 19, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 20, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 2, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 3, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 4, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 5, { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 } },
    { 21, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 22, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 23, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 24, { 0, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
    { 25, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 27, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 28, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
};
// Position and key differ here: GetKey(1) is 12 and GetValue(1, 0) is 2. Both rows have the same
// value on each layer.
const Entry kMapConfigClusterAreasDefault[] = {
    { 1, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    { 12, { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 } },
};
// A row with one value fills the other nine with 0. These are not meant as settings, since the set
// is declared with a single layer.
const Entry kMapConfigContent3DDefault[] = {
    { 0, { 0 } },
    { 1, { 0 } },
};
// Only layer 0 carries a setting: key 2 has 5000 there and zeros from the initialisation behind
// it.
const Entry kMapConfigCluster3DDefault[] = {
    { 1, { 0 } },
    { 2, { 5000 } },
};
// Gives key 0 the value 1, where the default set has 0. Key 1 has no row, so copying this set
// leaves an existing value of key 1 untouched.
const Entry kMapConfigContent3DNAVTEQ[] = {
    { 0, { 1 } },
};
// A partial set: only the listed keys are written when it is copied, and others keep what the pool
// already has. Compared with the default lines, key 12 is 1 from layer 0 instead of layer 4, and
// key 13 is -1 on each layer.
const Entry kMapConfigContentLinesNav2L0[] = {
    { 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 6, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 7, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 8, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 9, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 12, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    { 13, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
};
// Key 13 differs from the default lines only on layers 0 to 4, with 0 in place of 1; from layer 5
// the two rows agree. Key 3 changes from 0 to 1 and key 14 becomes -1 on each layer.
const Entry kMapConfigContentLinesNav2L2[] = {
    { 3, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    { 13, { 0, 0, 0, 0, 0, 1, 2, 3, 3, -1 } },
    { 14, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
};
// Turns keys 0, 1, 8 and 9 to 0 on each layer and gives keys 4 and 5 a 1 on layers 8 and 9, where
// the default lines have 0. Key 16 has numbers from layer 5 on, 480, 240, 120, 60 and 20, which
// halve up to layer 8 but not on the last step.
const Entry kMapConfigContentLinesLogiballMap[] = {
    { 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 8, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 9, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 4, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 } },
    { 5, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 } },
    { 12, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
    { 13, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
    { 16, { -1, -1, -1, -1, -1, 480, 240, 120, 60, 20 } },
};
// Repeats the key 16 row of the table above and nothing else. The row is stored twice, so a change
// to one table does not reach the other.
const Entry kMapConfigContentLinesLogiballRouting[] = {
    { 16, { -1, -1, -1, -1, -1, 480, 240, 120, 60, 20 } },
};
// Keys 12 and 13 are -1 up to layer 7 and 0 on layers 8 and 9. Key 10 is 1 on each layer, while
// the default lines have 0 there.
const Entry kMapConfigContentLinesHalvaneShape[] = {
    { 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 8, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 9, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 10, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
    { 12, { -1, -1, -1, -1, -1, -1, -1, -1, 0, 0 } },
    { 13, { -1, -1, -1, -1, -1, -1, -1, -1, 0, 0 } },
};
// Differs from the default lines only on layers 0 to 3, where key 12 is 0 by default.
const Entry kMapConfigContentLinesWRNA[] = {
    { 12, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
};
// Has the same content as the table above, but stays a separate set with its own name, so either
// can be changed alone.
const Entry kMapConfigContentLinesWROC[] = {
    { 12, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
};
// The counterpart of the next table: keys 0 to 5 are 1 on layers 0 to 4 here and on layers 5 to 9
// there. Each layer is therefore 1 in exactly one of the two; moving the limit in one table alone
// would leave a layer covered twice or not at all.
const Entry kMapConfigContentAreasNav2L0[] = {
    { 0, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
    { 1, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
    { 2, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
    { 3, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
    { 4, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
    { 5, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
};
const Entry kMapConfigContentAreasNav2L2[] = {
    { 0, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
    { 1, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
    { 2, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
    { 3, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
    { 4, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
    { 5, { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 } },
};
// Replaces two rows that are equal in the default areas, where both start at layer 4: key 7
// becomes 0 and key 4 becomes 1 on each layer.
const Entry kMapConfigContentAreasWRNA[] = {
    { 7, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 4, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
};
// Writes zeros for keys 1 to 24 explicitly, because a key left out would keep an earlier value
// from the pool. Only key 0 stays 1, on layers 0 to 3. Keys 25, 27 and 28 of the default areas
// have no row here.
const Entry kMapConfigContentAreasNTWCL[] = {
    { 0, { 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 2, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 3, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 5, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 6, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 7, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 8, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 9, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 10, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 11, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 12, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 13, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 14, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 15, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 16, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 17, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 18, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 19, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 20, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 21, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 22, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 23, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 24, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
};
// Same keys as the table above; only the row of key 0 differs, being 1 up to layer 5 instead of
// layer 3.
const Entry kMapConfigContentAreasTAWBM[] = {
    { 0, { 1, 1, 1, 1, 1, 1, 0, 0, 0, 0 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 2, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 3, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 5, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 6, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 7, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 8, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 9, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 10, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 11, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 12, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 13, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 14, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 15, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 16, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 17, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 18, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 19, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 20, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 21, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 22, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 23, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 24, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
};
// Sets keys 0 to 24 to 0 and key 25 to 1 on each layer, the reverse of the default areas for key
// 25.
const Entry kMapConfigContentAreasHalvaneShape[] = {
    { 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 2, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 3, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 5, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 6, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 7, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 8, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 9, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 10, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 11, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 12, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 13, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 14, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 15, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 16, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 17, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 18, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 19, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 20, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 21, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 22, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 23, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 24, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 25, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
};
// Uses key 255, which does not occur in the area tables above. Its layers 0 to 4 match those on
// which the area table with the same name ending has its ones.
const Entry kMapConfigAreasEnablingNav2L0[] = {
    { 255, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0 } },
};
// The same key with 0 on each layer.
const Entry kMapConfigAreasEnablingLogiball[] = {
    { 255, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
};

// Texts are kept as pointers to literals. The nine slots not given are null pointers, and the
// single declared layer keeps GetValue from handing them out.
const ConfigurationTextSetContainer::Entry kMapConfigContent3DDefaultZtString[] = {
    { 5, { "INVALID_DIRECTORY" } },
    { 6, { "INVALID_DIRECTORY" } },
};

} // namespace

// The function-local static is built once, on the first call, and C++ makes that step thread-safe.
// It also avoids depending on the initialisation order of other source files. The functions below
// work in the same way.
const ConfigurationSetContainer& MapConfigContentLinesDefault()
{
    static const ConfigurationSetContainer set("MapConfigContentLinesDefault", 10, kMapConfigContentLinesDefault);
    return set;
}

const ConfigurationSetContainer& MapConfigClusterLinesDefault()
{
    static const ConfigurationSetContainer set("MapConfigClusterLinesDefault", 10, kMapConfigClusterLinesDefault);
    return set;
}

const ConfigurationSetContainer& MapConfigContentAreasDefault()
{
    static const ConfigurationSetContainer set("MapConfigContentAreasDefault", 10, kMapConfigContentAreasDefault);
    return set;
}

const ConfigurationSetContainer& MapConfigClusterAreasDefault()
{
    static const ConfigurationSetContainer set("MapConfigClusterAreasDefault", 10, kMapConfigClusterAreasDefault);
    return set;
}

// Declares one layer. A request for another layer is reported and answered with layer 0, so the
// zeros behind the first value are not read.
const ConfigurationSetContainer& MapConfigContent3DDefault()
{
    static const ConfigurationSetContainer set("MapConfigContent3DDefault", 1, kMapConfigContent3DDefault);
    return set;
}

// With one layer, GetValue(1, 4) raises the assertion and still returns 5000, the value of layer
// 0.
const ConfigurationSetContainer& MapConfigCluster3DDefault()
{
    static const ConfigurationSetContainer set("MapConfigCluster3DDefault", 1, kMapConfigCluster3DDefault);
    return set;
}

const ConfigurationSetContainer& MapConfigContent3DNAVTEQ()
{
    static const ConfigurationSetContainer set("MapConfigContent3DNAVTEQ", 1, kMapConfigContent3DNAVTEQ);
    return set;
}

const ConfigurationSetContainer& MapConfigContentLinesNav2L0()
{
    static const ConfigurationSetContainer set("MapConfigContentLinesNav2L0", 10, kMapConfigContentLinesNav2L0);
    return set;
}

const ConfigurationSetContainer& MapConfigContentLinesNav2L2()
{
    static const ConfigurationSetContainer set("MapConfigContentLinesNav2L2", 10, kMapConfigContentLinesNav2L2);
    return set;
}

const ConfigurationSetContainer& MapConfigContentLinesLogiballMap()
{
    static const ConfigurationSetContainer set(
        "MapConfigContentLinesLogiballMap", 10, kMapConfigContentLinesLogiballMap);
    return set;
}

// The name passed to the set is separate text from the function name; renaming the function leaves
// what GetName returns unchanged.
const ConfigurationSetContainer& MapConfigContentLinesLogiballRouting()
{
    static const ConfigurationSetContainer set(
        "MapConfigContentLinesLogiballRouting", 10, kMapConfigContentLinesLogiballRouting);
    return set;
}

const ConfigurationSetContainer& MapConfigContentLinesHalvaneShape()
{
    static const ConfigurationSetContainer set(
        "MapConfigContentLinesHalvaneShape", 10, kMapConfigContentLinesHalvaneShape);
    return set;
}

const ConfigurationSetContainer& MapConfigContentLinesWRNA()
{
    static const ConfigurationSetContainer set("MapConfigContentLinesWRNA", 10, kMapConfigContentLinesWRNA);
    return set;
}

const ConfigurationSetContainer& MapConfigContentLinesWROC()
{
    static const ConfigurationSetContainer set("MapConfigContentLinesWROC", 10, kMapConfigContentLinesWROC);
    return set;
}

const ConfigurationSetContainer& MapConfigContentAreasNav2L0()
{
    static const ConfigurationSetContainer set("MapConfigContentAreasNav2L0", 10, kMapConfigContentAreasNav2L0);
    return set;
}

const ConfigurationSetContainer& MapConfigContentAreasNav2L2()
{
    static const ConfigurationSetContainer set("MapConfigContentAreasNav2L2", 10, kMapConfigContentAreasNav2L2);
    return set;
}

// The layer count of 10 equals the row width kMaxLayers; GetValue also checks against that width,
// so a larger count would not read past a row.
const ConfigurationSetContainer& MapConfigContentAreasWRNA()
{
    static const ConfigurationSetContainer set("MapConfigContentAreasWRNA", 10, kMapConfigContentAreasWRNA);
    return set;
}

const ConfigurationSetContainer& MapConfigContentAreasNTWCL()
{
    static const ConfigurationSetContainer set("MapConfigContentAreasNTWCL", 10, kMapConfigContentAreasNTWCL);
    return set;
}

const ConfigurationSetContainer& MapConfigContentAreasTAWBM()
{
    static const ConfigurationSetContainer set("MapConfigContentAreasTAWBM", 10, kMapConfigContentAreasTAWBM);
    return set;
}

const ConfigurationSetContainer& MapConfigContentAreasHalvaneShape()
{
    static const ConfigurationSetContainer set(
        "MapConfigContentAreasHalvaneShape", 10, kMapConfigContentAreasHalvaneShape);
    return set;
}

// Holds a single entry. Any position other than 0 is reported and answered with key 255 and its
// values.
const ConfigurationSetContainer& MapConfigAreasEnablingNav2L0()
{
    static const ConfigurationSetContainer set("MapConfigAreasEnablingNav2L0", 10, kMapConfigAreasEnablingNav2L0);
    return set;
}

const ConfigurationSetContainer& MapConfigAreasEnablingLogiball()
{
    static const ConfigurationSetContainer set("MapConfigAreasEnablingLogiball", 10, kMapConfigAreasEnablingLogiball);
    return set;
}

// Returns a different type from the functions above, so the compiler refuses to mix text and
// number sets. The values are plain character pointers and need converting before they can go into
// a pool's ZtString values.
const ConfigurationTextSetContainer& MapConfigContent3DDefaultZtString()
{
    static const ConfigurationTextSetContainer set(
        "MapConfigContent3DDefaultZtString", 1, kMapConfigContent3DDefaultZtString);
    return set;
}

} // namespace MapConfigurationSets
