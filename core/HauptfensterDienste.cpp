#include "core/HauptfensterDienste.h"

namespace domv {

HauptfensterDienste& hauptfensterDienste()
{
    static HauptfensterDienste d;
    return d;
}

}
