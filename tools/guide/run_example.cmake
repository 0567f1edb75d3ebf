# Runs the engine on the bundled example in one language, for the worked
# example and the plot figure of that language's user guide.
#   cmake -DENGINE=<VEQ-KRT> -DLNG=<language.lng> -DLANGUAGE=<section>
#         -DEXAMPLE=<slater1s.DAT> -DWORK=<folder> -P run_example.cmake
# The engine reads language.lng beside itself, so a private program folder
# holds a link to the engine and a copy of the language file whose header
# names the wanted language; the user's own choice of language, which would
# outvote that header, is not read (an empty configuration folder of its
# own). The results land in <folder>.
foreach(v ENGINE LNG LANGUAGE EXAMPLE WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_example.cmake: ${v} is not set")
  endif()
endforeach()

set(program_dir ${WORK}/program)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${program_dir})
file(CREATE_LINK ${ENGINE} ${program_dir}/VEQ-KRT COPY_ON_ERROR)

file(READ ${LNG} text)
string(REGEX REPLACE "(\\[language\\][\r\n]+language=)[^\r\n]*" "\\1${LANGUAGE}" text "${text}")
file(WRITE ${program_dir}/language.lng "${text}")

get_filename_component(example_name ${EXAMPLE} NAME)
file(COPY ${EXAMPLE} DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config ${program_dir}/VEQ-KRT
                        ${WORK}/${example_name}
                INPUT_FILE /dev/null
                OUTPUT_QUIET
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the engine ended with status ${status} on ${WORK}/${example_name}")
endif()
