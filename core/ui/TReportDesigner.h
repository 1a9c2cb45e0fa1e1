// "Berichtsdesigner": the layout designer. Bands stacked as on the page, elements
// that the user adds, drags, resizes (bottom-right corner) and edits in the
// property panel. "Speichern" accepts; the caller stores layoutText().
#pragma once
#include "core/report/ReportLayout.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QStackedWidget;

namespace domv {

class TReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TReportDesigner(report::ReportLayout layout, QWidget* parent = nullptr);
    ~TReportDesigner() override;

    const report::ReportLayout& layout() const { return m_layout; }
    QByteArray layoutText() const { return m_layout.toJson(); }
    QGraphicsView* view() const { return m_view; }

    // What the commands do, callable by tests.
    void addElement(report::ElementType type);
    void addBand(report::BandType type);
    void deleteSelected();
    void selectElement(int band, int element);
    void selectBand(int band);
    int selectedBand() const { return m_band; }
    int selectedElement() const { return m_element; }
    // Moves or resizes the selected element (millimetres), as a drag does.
    void setSelectedGeometry(const QRectF& rectMm);
    // The first wrong expression of the layout as a message; empty when all parse.
    QString checkExpressions() const;
    // Scene position (pixels) of a point of a band (millimetres), for mouse tests.
    QPointF scenePos(int band, const QPointF& mm) const;

    static constexpr double kPxPerMm = 4.0;

private:
    friend class DesignerElementItem;
    void rebuild();
    void showProperties();
    void applyProperties();
    void elementMoved(int band, int element, const QRectF& rectMm);
    double bandTop(int band) const;
    double contentWidth() const;

    report::ReportLayout m_layout;
    int m_band = -1;
    int m_element = -1;
    bool m_updating = false;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QStackedWidget* m_props = nullptr;
    // element properties
    QLineEdit* m_elName = nullptr;
    QLineEdit* m_elType = nullptr;
    QLineEdit* m_elText = nullptr;
    QLineEdit* m_elField = nullptr;
    QLineEdit* m_elExpr = nullptr;
    QLineEdit* m_elFormat = nullptr;
    QDoubleSpinBox* m_elX = nullptr;
    QDoubleSpinBox* m_elY = nullptr;
    QDoubleSpinBox* m_elW = nullptr;
    QDoubleSpinBox* m_elH = nullptr;
    QDoubleSpinBox* m_elFont = nullptr;
    QCheckBox* m_elBold = nullptr;
    QComboBox* m_elAlign = nullptr;
    QCheckBox* m_elVisible = nullptr;
    // band properties
    QLineEdit* m_bdName = nullptr;
    QLineEdit* m_bdType = nullptr;
    QDoubleSpinBox* m_bdHeight = nullptr;
    QLineEdit* m_bdExpr = nullptr;
    QLineEdit* m_bdSource = nullptr;
    QLineEdit* m_bdParent = nullptr;
    QCheckBox* m_bdVisible = nullptr;
    QComboBox* m_newBandType = nullptr;
};

}
