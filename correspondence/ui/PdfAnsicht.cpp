#include "correspondence/ui/PdfAnsicht.h"
#include "core/Modul.h"

#include <QLabel>
#include <QVBoxLayout>

namespace domv {

namespace {

class OhneModul : public PdfAnsicht {
public:
    OhneModul(QWidget* parent, const QString& grund)
        : PdfAnsicht(parent)
    {
        auto* l = new QVBoxLayout(this);
        auto* text = new QLabel(QStringLiteral("Die PDF-Ansicht kann nicht geladen werden: ") + grund, this);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        l->addWidget(text);
    }
    void laden(const QString&) override {}
    void setBreiteEinpassen(bool) override {}
};

}

PdfAnsicht* pdfAnsichtErzeugen(QWidget* parent)
{
    using Eintritt = PdfAnsicht* (*)(QWidget*);
    static QString grund;
    static const auto eintritt =
        reinterpret_cast<Eintritt>(modulEintritt(QStringLiteral("libdomv_pdf.so"), "domvPdfAnsicht", &grund));
    PdfAnsicht* a = eintritt ? eintritt(parent) : new OhneModul(parent, grund);
    a->setObjectName(QStringLiteral("PdfAnsicht"));
    return a;
}

}
