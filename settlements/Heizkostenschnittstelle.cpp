#include "settlements/Heizkostenschnittstelle.h"

namespace domv::Heizkostenschnittstelle {

Hook<QVariantMap(int, int)>& ergebnis()
{
    static Hook<QVariantMap(int, int)> h("heizkostenErgebnis");
    return h;
}

Hook<report::ReportDocument(int, int, int)>& dokument()
{
    static Hook<report::ReportDocument(int, int, int)> h("heizkostenDokument");
    return h;
}

Hook<bool(int, int&, QString&)>& berichtWaehlen()
{
    static Hook<bool(int, int&, QString&)> h("heizkostenBerichtWaehlen");
    return h;
}

Hook<void(int, int)>& vorschau()
{
    static Hook<void(int, int)> h("heizkostenVorschau");
    return h;
}

Hook<int(int, int, bool, int)>& verbrauchsanalyseAusgabe()
{
    static Hook<int(int, int, bool, int)> h("verbrauchsanalyseAusgabe");
    return h;
}

}
