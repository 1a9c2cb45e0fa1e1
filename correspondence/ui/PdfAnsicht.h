#pragma once
#include <QWidget>

namespace domv {

// A PDF document shown page below page. Qt's PDF module and the libraries it
// brings live in a module library of their own (libdomv_pdf, built from
// correspondence/ui/plugin), loaded when the first view is made rather than at
// every start; without it the view says why it shows nothing.
class PdfAnsicht : public QWidget {
public:
    using QWidget::QWidget;
    virtual void laden(const QString& datei) = 0;
    // The pages as wide as the view, else at their own size.
    virtual void setBreiteEinpassen(bool an) = 0;
};

// A new view (object name "PdfAnsicht").
PdfAnsicht* pdfAnsichtErzeugen(QWidget* parent);

}

// The module's one entry point.
extern "C" domv::PdfAnsicht* domvPdfAnsicht(QWidget* parent);
