// The entry point of the PDF view's library (libdomv_pdf), loaded with the first view.
#include "correspondence/ui/PdfAnsicht.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace {

class Ansicht : public domv::PdfAnsicht {
public:
    explicit Ansicht(QWidget* parent)
        : PdfAnsicht(parent)
        , m_dokument(new QPdfDocument(this))
        , m_ansicht(new QPdfView(this))
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(m_ansicht);
        m_ansicht->setDocument(m_dokument);
        m_ansicht->setPageMode(QPdfView::PageMode::MultiPage);
    }
    void laden(const QString& datei) override { m_dokument->load(datei); }
    void setBreiteEinpassen(bool an) override
    {
        m_ansicht->setZoomMode(an ? QPdfView::ZoomMode::FitToWidth : QPdfView::ZoomMode::Custom);
    }

private:
    QPdfDocument* m_dokument;
    QPdfView* m_ansicht;
};

}

extern "C" Q_DECL_EXPORT domv::PdfAnsicht* domvPdfAnsicht(QWidget* parent)
{
    return new Ansicht(parent);
}
