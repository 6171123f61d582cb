# Takes the editor's pictures for the manual: makes a project of the sample menu on a small site and
# runs the properties sheet over it offscreen, with the user actions of pictures.script.
#   cmake -DVANTRA=... -DSCRIPT=... -DFOLDER=... -P TakePictures.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
# The address history and the picker's last folder of the builder's own account stay out of it.
set(ENV{XDG_CONFIG_HOME} ${FOLDER}/config)
file(MAKE_DIRECTORY ${FOLDER})
set(project ${FOLDER}/pictures.vproj)
file(REMOVE ${project})

function(vantra)
  execute_process(COMMAND ${VANTRA} ${ARGN} WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vantra ${ARGN}: ${errors}")
  endif()
endfunction()

vantra(new ${project})
vantra(pages ${project} --add-folder Products)
vantra(pages ${project} --add Products/Shoes --bookmark top --bookmark sizes)
vantra(pages ${project} --add Products/Bags)
vantra(links ${project} --set 0 ./Shoes.html\#sizes)
vantra(edit ${project} --script ${SCRIPT})
