#include "core/Gebietsschema.h"

#include <QLocale>

namespace domv {

void deutschesGebietsschemaSetzen()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

}
