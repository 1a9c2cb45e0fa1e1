#pragma once
#include "core/NumberText.h"

#include <QLineEdit>

namespace domv {

// A right-aligned number edit with an entry type: the key filter keeps the text a
// number of the type's range; leaving the field reads the value back and shows
// it in the display format.
class TNumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE setDisplayFormat)
public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    void setValue(double v);
    QString DisplayFormat() const { return m_format; }
    void setDisplayFormat(const QString& f);
    TNumberEditType EntryRequired() const { return m_type; }
    void setEntryRequired(TNumberEditType t);

    void ShowValue();
    void ParseText();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void UpdateFormat();

    TNumberEditType m_type = TNumberEditType::floatingpointvalue;
    QString m_format;
    double m_value = 0.0;
};

}
