#pragma once

#include <string>
#include <string_view>

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The stock, its type groups, brands and advertisements, and deleting stock with its pictures.
class CatalogueCommands {
public:
    CatalogueCommands(Storage& storage, Access& access, const PictureStore* pictures);
    void addTo(CommandTable& table);

private:
    Answer getAllAdv(const Form&, const Caller& caller);
    Answer getAllStock(const Form&, const Caller& caller);
    Answer getOneStock(const Form& form, const Caller& caller);
    Answer productFindType(const Form& form, const Caller& caller);
    Answer productFindGroupId(const Form& form, const Caller& caller);
    Answer productMatch(StockField field, const std::string& text, const Caller& caller);
    Answer getBandStock(const Form& form, const Caller& caller);
    Answer getAdvStock(const Form& form, const Caller& caller);
    Answer productTypeName(const Form&, const Caller& caller);
    Answer productSubTypeName(const Form& form, const Caller& caller);
    Answer deleteStock(const Form& form, const Caller& caller);
    Answer getAllBand(const Form&, const Caller& caller);
    Answer getStockValues(StockField field, std::string_view key, const Caller& caller);
    Answer getStockTypes(const Form&, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
    const PictureStore* m_pictures;
};

// The type groups, or a group's types, as {"<key>":[...]}: the catalogue and the type-group
// editor ask for the same lists under different keys.
Answer typeGroupsAnswer(const std::vector<TypeGroup>& groups, std::string_view key);
Answer groupTypesAnswer(const std::vector<std::string>& types, std::string_view key);

} // namespace solk
