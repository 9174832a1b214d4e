# Assembles NAME.asm with A56 and writes OUTPUT, a C++ file that holds the program's stored form:
# a byte count, the words with NOPs in the gaps, and a pad byte if the count is odd.

execute_process(COMMAND ${A56} -o ${OUTPUT}.words ${NAME}.asm
    OUTPUT_FILE ${OUTPUT}.listing ERROR_VARIABLE complaints RESULT_VARIABLE failed)
if(failed OR complaints)
    message(FATAL_ERROR "${NAME}.asm did not assemble:\n${complaints}")
endif()

file(STRINGS ${OUTPUT}.words lines REGEX "^P ")
set(length 0)
set(bytes "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^P (....) (..)(..)(..)$" line "${line}")
    math(EXPR gap "0x${CMAKE_MATCH_1} - ${length}")
    if(gap LESS 0)
        message(FATAL_ERROR "${NAME}.asm: the code runs over the fixed address ${CMAKE_MATCH_1}h")
    endif()
    string(REPEAT "    0x00, 0x00, 0x00,\n" ${gap} nops)
    string(APPEND bytes "${nops}    0x${CMAKE_MATCH_2}, 0x${CMAKE_MATCH_3}, 0x${CMAKE_MATCH_4},\n")
    math(EXPR length "${length} + ${gap} + 1")
endforeach()

math(EXPR count "3 * ${length}")
file(WRITE ${OUTPUT} "#include \"acquire/download.h\"
const uint8_t ${NAME}[2 + ${count} + ${count} % 2] = {
    ${count} % 256, ${count} / 256,
${bytes}};
")
