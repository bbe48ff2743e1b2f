#include "app/SkinTables.h"

#include "skin/core/VxSkinPool.h"
#include "skin/core/VxString.h"
#include "skin/core/VxStylePool.h"

namespace {

const WORD kSkinTableId = 100;
const WORD kStyleTableId = 101;
const WORD kStringTableId = 102; // not carried by this program: its layouts hold their texts

} // namespace

void LoadSkinTables()
{
    VxSkinPool::Instance().LoadTable(kSkinTableId);
    VxStylePool::Instance().LoadTable(kStyleTableId);
    VxString::Instance().LoadTable(kStringTableId);
}
