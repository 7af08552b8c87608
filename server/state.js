// What the server's own modules share with the cloud code running in the same process.
'use strict';

const scoreServer = { ranking: null };

module.exports = { scoreServer };
