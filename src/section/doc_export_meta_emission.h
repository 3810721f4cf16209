// `DocExportMetaEmission`: emission from an element list instead of from the
// text, for exporters that work on a list that was first compared or built
// (HTML, the editor format).
#pragma once

#include <memory>

#include "section/doc_export.h"

namespace kvt::section {

class DocExportMetaEmission : public DocExport {
 public:
  // The list to emit. The caller keeps ownership and keeps it alive.
  void setElements(const MetaList* list) { owned_.reset(); elements_ = list; }
  // The list to emit, owned by the exporter from now on.
  void setElements(std::unique_ptr<MetaList> list) { owned_ = std::move(list); elements_ = owned_.get(); }

  // Emits every element between beginDocument and endDocument. With
  // `useLinks`, an element that has a link is emitted as its linked element.
  // `editorMode` is 1 for the editor format, 0 for HTML. Returns 0 when no
  // list was given, else 1.
  int emit(bool useLinks, int editorMode);

  // ---- Emit operations added to those of DocExport ----------------------
  virtual void emitTitle(int editorMode);
  virtual void emitItem(int editorMode);

 protected:
  // The element being emitted (its linked element when links are used).
  const Element* currentElement() const { return current_; }

 private:
  void emitTable(const Element& e, int editorMode);

  const MetaList* elements_ = nullptr;
  std::unique_ptr<MetaList> owned_;
  const Element* current_ = nullptr;
};

}  // namespace kvt::section
