#include "correspondence/ui/PdfAnsicht.h"
#include "core/Modul.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace domv {

namespace {

Q_LOGGING_CATEGORY(lcPdf, "domv.pdf")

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
    static const auto eintritt = [] {
        auto e = reinterpret_cast<Eintritt>(modulEintritt(QStringLiteral("libdomv_pdf.so"), "domvPdfAnsicht", &grund));
        if (!e)
            qCWarning(lcPdf).noquote() << "PDF view library:" << grund;
        return e;
    }();
    PdfAnsicht* a = eintritt ? eintritt(parent) : new OhneModul(parent, grund);
    a->setObjectName(QStringLiteral("PdfAnsicht"));
    return a;
}

}
