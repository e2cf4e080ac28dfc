# cmake -DSITE_DIR=<site> -DTEMPLATE=<sw.js.in> -P MakeServiceWorker.cmake
#
# Writes <site>/sw.js: the list of every file of the site for the worker to
# cache, and a version made from their contents, so that any change of any
# file makes browsers take the new site.
file(GLOB_RECURSE files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(listing "")
set(quoted "'./'")
foreach(file ${files})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND listing "${file} ${hash}\n")
  string(APPEND quoted ", './${file}'")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
