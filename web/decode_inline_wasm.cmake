# Run after linking the module: the loader emscripten writes for a single file
# decodes the WebAssembly it carries as base64 by fetch() of a data: URL, which
# costs a network request's machinery on the way to the window. Rewritten so
# that a data: URL goes through the loader's own atob decoding instead.
#   cmake -DLOADER=varnelo.js -P decode_inline_wasm.cmake
file(READ "${LOADER}" loader)
set(fetching [[if(typeof fetch=="function"){return fetch(wasmBinaryFile]])
set(decoding [[if(typeof fetch=="function"&&!isDataURI(wasmBinaryFile)){return fetch(wasmBinaryFile]])
string(FIND "${loader}" "${decoding}" done)
if(done EQUAL -1)
  string(FIND "${loader}" "${fetching}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${LOADER}: the loader's fetch of the WebAssembly was not found; "
                        "another emscripten writes another loader: check how it decodes a single file")
  endif()
  string(REPLACE "${fetching}" "${decoding}" loader "${loader}")
  file(WRITE "${LOADER}" "${loader}")
endif()
