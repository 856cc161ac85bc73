#pragma once

#include "reportobject.h"

#include <QScrollArea>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vexa {

class DesignDocument;

// The designer's property panel: exact numbers for the selected objects
// (position and size in mm from the margin corner), name, text, font,
// colour, alignment, wrap, visibility, printing, picture and line width.
// It shows the first selected object; a change applies to every selected
// object the property belongs to, as one undo step.
class PropertyPanel : public QScrollArea
{
    Q_OBJECT

public:
    explicit PropertyPanel(DesignDocument *document, QWidget *parent = nullptr);

    // Shows the document's selection again.
    void refresh();

private:
    QGroupBox *objectGroup();
    QGroupBox *geometryGroup();
    QGroupBox *textGroup();
    QGroupBox *fontGroup();
    QGroupBox *pictureGroup();
    QGroupBox *displayGroup();

    // A check box that sets a yes/no property of the selected objects.
    template<typename Property>
    QCheckBox *checkBox(const QString &text);
    void changeGeometry(const std::function<void(QRectF &, double)> &set, double mm);
    void changeFont(const std::function<void(ReportFont &)> &set);
    // A discrete change is its own undo step.
    void endStep();
    void chooseFont();
    void chooseColor();
    void loadPicture();

    DesignDocument *m_document;
    QComboBox *m_objects;
    QLabel *m_kind;
    QLineEdit *m_name;
    QLabel *m_fillNote;
    QGroupBox *m_geometryGroup;
    QList<QDoubleSpinBox *> m_geometry;  // left, top, width, height
    QGroupBox *m_textGroup;
    QPlainTextEdit *m_text;
    QComboBox *m_hAlign;
    QComboBox *m_vAlign;
    QCheckBox *m_wrap;
    QGroupBox *m_fontGroup;
    QComboBox *m_family;
    QDoubleSpinBox *m_size;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QPushButton *m_color;
    QGroupBox *m_pictureGroup;
    QCheckBox *m_stretch;
    QCheckBox *m_keepAspect;
    QGroupBox *m_displayGroup;
    QDoubleSpinBox *m_lineWidth;
    QCheckBox *m_visible;
    QCheckBox *m_printable;
};

} // namespace vexa
